class Own
{
};
