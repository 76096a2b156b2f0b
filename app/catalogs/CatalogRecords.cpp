/*
 * Builds folder-file records. IndexRecord sets the icon, turns IVIEW on and copies a layout's grid
 * and text fields, passing ALLIGN and FSIZE through LowerWord. AddBackground then adds a picture
 * and its box.
 */
#include "CatalogRecords.h"

#include <string>

#include "app/Helpers.h"

namespace orvid::catalogs {

DUNEFILE IndexRecord(std::string_view icon, const CATLAYOUT& layout) {
  DUNEFILE r;
  r.ICON = std::string(icon);
  r.ALLIGN = LowerWord(layout.ALLIGN);
  r.IVIEW = "yes";
  r.COLS = layout.COLS;
  r.ROWS = layout.ROWS;
  r.TOP = layout.TOP;
  r.BOT = layout.BOT;
  r.TEXTBOT = layout.TEXTBOT;
  r.FSIZE = LowerWord(layout.FSIZE);
  return r;
}

void AddBackground(DUNEFILE& r, std::string_view picture, const CATBACKGROUND& box) {
  r.BGPATH = std::string(picture);
  r.BGX = box.X;
  r.BGY = box.Y;
  r.BGW = box.W;
  r.BGH = box.H;
}

}  // namespace orvid::catalogs
