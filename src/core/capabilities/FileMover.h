#pragma once
// Moving a file in the background, as the file jobs of the file panel do. The files area
// provides it.
#include <QString>
#include <functional>

class FileMover
{
public:
    virtual ~FileMover() = default;
    // The target is replaced only once the source is safely in its place; a failure is said to
    // the user. `done` hears on the main thread whether it moved.
    virtual void moveInBackground(const QString& from, const QString& to, std::function<void(bool moved)> done = {}) = 0;
};
