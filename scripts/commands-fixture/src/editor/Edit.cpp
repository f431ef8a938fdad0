// The owner registers its command, but makes a second action for it besides the table's.
void Edit::connectCommands()
{
    m_actions.forArea<Area::Editor>().handle(cmd::mi_undo, this, [this] { undo(); });
    auto* twin = new QAction(QStringLiteral("Undo"), this);
    twin->setObjectName(QStringLiteral("mi_undo"));
}
