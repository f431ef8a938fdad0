// The window registers its own command, and one the editor owns.
void Window::connectCommands()
{
    m_actions.handle(cmd::mi_exit, this, [this] { close(); });
    m_actions.handle(cmd::mi_undo, this, [this] { undo(); });
}
