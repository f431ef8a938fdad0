// Handlers made in a loop over a table of ids: each listed id is registered here. A command
// made on the window besides the table is no command of the table.
void Saving::connectCommands()
{
    m_actions.handle(cmd::mi_save, this, [this] { save(); });
    for (ActionId id : {cmd::mi_undo, cmd::mi_nobody})
        m_actions.handle(id, this, [this, id] { run(id); });
    auto* others = new QAction(QStringLiteral("Close others"), m_window);
}
