#pragma once
// The recently used connection profiles, newest first, as the recent-profiles menu shows them.
// The remote sites keep the list; the profile panel edits it.
#include <QStringList>

class RecentProfiles
{
public:
    virtual ~RecentProfiles() = default;
    virtual QStringList recentProfiles() const = 0;
    virtual void setRecentProfiles(const QStringList& names) = 0;
};
