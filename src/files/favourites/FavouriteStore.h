#pragma once
// Where the favourite files and folders, programs and links are kept between runs (the settings
// file), with the reopen list the tree shows beside them. The favourites panel reads and changes
// them; the file pane reads the favourite folders among them.
#include "files/favourites/FavouriteTree.h"

class FavouriteStore
{
public:
    virtual ~FavouriteStore() = default;
    virtual FavouriteLists lists() const = 0;
    // The favourite files and folders, programs and links after a change.
    virtual void store(const FavouriteLists& lists) = 0;
};
