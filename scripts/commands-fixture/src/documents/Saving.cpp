// A command made on the window besides the table is no command of the table; the editor's view of
// the registry taken here would register the editor's commands outside the editor.
void Saving::connectCommands()
{
    m_actions.forArea<Area::Documents>().handle(cmd::mi_save, this, [this] { save(); });
    auto* others = new QAction(QStringLiteral("Close others"), m_window);
    m_actions.forArea<Area::Editor>().handle(cmd::mi_undo, this, [this] { undo(); });
}
