// The editor reads the undo depth, which core's table declares.
int undoDepth()
{
    return nrv::settings().integer(Setting::EditorUndo);
}
