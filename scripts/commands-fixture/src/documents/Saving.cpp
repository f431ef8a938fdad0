// A command made on the window besides the table is no command of the table.
void Saving::connectCommands()
{
    m_actions.forArea<Area::Documents>().handle(cmd::mi_save, this, [this] { save(); });
    auto* others = new QAction(QStringLiteral("Close others"), m_window);
}
