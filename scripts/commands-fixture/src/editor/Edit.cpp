// The owner registers its command, but makes a second action for it besides the table's.
void Edit::connectCommands()
{
    if (QAction* undo = m_actions.action(cmd::mi_undo))
        connect(undo, &QAction::triggered, this, [this] { undo(); });
    auto* twin = new QAction(QStringLiteral("Undo"), this);
    twin->setObjectName(QStringLiteral("mi_undo"));
}
