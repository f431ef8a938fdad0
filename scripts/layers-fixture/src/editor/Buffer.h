/* An empty class of the editor, which core/Target.h names from below. */
class Buffer
{};
