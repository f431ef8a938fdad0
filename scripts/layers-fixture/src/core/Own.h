/* An empty class of core, which core/Target.h names by forward declaration. */
class Own
{};
