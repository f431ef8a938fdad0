// Names one class of its own area and one of the editor above it.
class Own;
class Buffer;
