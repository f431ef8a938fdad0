class Buffer
{
};
