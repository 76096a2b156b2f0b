// The records of the catalog and index folders' folder files.
#pragma once
#include <string_view>

#include "app/FolderFile.h"
#include "app/State.h"

namespace orvid::catalogs {

// A catalog or index folder's record: its icon and the layout's view fields.
DUNEFILE IndexRecord(std::string_view icon, const CATLAYOUT& layout);
// The catalog background box into the record, with its picture.
void AddBackground(DUNEFILE& record, std::string_view picture, const CATBACKGROUND& box);

}  // namespace orvid::catalogs
