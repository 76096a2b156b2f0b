/*
 * Builds the table of settings-file keys in the order they are written, each pairing a section and
 * key name with bindings that turn one value to text and back. A key may also carry a step run
 * once its items are read, a quoted flag, or a queue whose text stands for the value. The local
 * helpers build the item lists: path bindings that cut text to a field's size, a resize mode
 * stored as a numeric code, and the catalog, picture and background lists, the last extending the
 * picture's. Every binding refers to `st` or to a global, so the table must not outlive them.
 */
#include "inifile/IniKeys.h"

#include <string>

#include "app/Helpers.h"
#include "app/PictureRules.h"
#include "app/State.h"
#include "app/Text.h"

namespace orvid::ini {

namespace {

using zq::rt::Bind;
using zq::rt::Binding;

// A path other threads read, cut to the bytes its field holds.
Binding Bind(Guarded<std::string>& path, size_t bytes) {
  // Reading takes the first `bytes` characters of the text, or all of it when shorter; for
  // example, with 25 a 30-character position keeps its first 25.
  return Binding{[&path] { return path.Get(); },
                 [&path, bytes](std::string_view t) { path.Set(std::string(t.substr(0, bytes))); }};
}

// The explorer's resize mode, stored as its preview's conversion code; any code read gives the
// mode it holds.
Binding PreviewResize(ResizeMode& mode) {
  // Written as the decimal preview code, for example Smaller as 6; read through a byte, so the
  // code always maps to some mode: "5" gives Bigger, and "0", "4" or "x" give None.
  return Binding{[&mode] { return std::to_string(PreviewResizeCode(mode)); },
                 [&mode](std::string_view t) {
                   // Starts at 0, so text that sets nothing still gives ResizeModeOfCode a defined
                   // code.
                   uint8_t code = 0;
                   Bind(code).write(t);
                   mode = ResizeModeOfCode(code);
                 }};
}

// Ten items in file order, for example "Top|1|2|1.25|3|4|5|6|-7|Normal"; the alignment and
// font-size words are cut to 10 bytes.
std::vector<Binding> Catalog(CATLAYOUT& c) {
  return {Bind(c.ALLIGN, 10), Bind(c.DX),  Bind(c.DY),  Bind(c.SCALE),      Bind(c.COLS),
          Bind(c.ROWS),       Bind(c.TOP), Bind(c.BOT), Bind(c.TEXTBOT), Bind(c.FSIZE, 10)};
}

// Runs after reading, so a key that is missing or has blank words still ends as Center and Small.
std::function<void()> CatalogDefaults(CATLAYOUT& c) {
  return [&c] {
    if (Blank(c.ALLIGN)) c.ALLIGN = "Center";
    if (Blank(c.FSIZE)) c.FSIZE = "Small";
  };
}

// Six items; the resize mode and filter are stored as words such as Smaller and Bicubic, not as
// numbers.
std::vector<Binding> Picture(PICTURERULE& p) {
  return {Bind(p.NAME, 63), WordBinding(p.RESIZE), Bind(p.KEEPAR), WordBinding(p.FILTER), Bind(p.WIDTH),
          Bind(p.HEIGHT)};
}

std::vector<Binding> Background(BACKGROUNDRULE& b) {
  std::vector<Binding> items = Picture(b);
  // The four shorts follow the picture's six, as items 7 to 10.
  for (int16_t* n : {&b.DFX, &b.DFY, &b.DFW, &b.DFH}) items.push_back(Bind(*n));
  return items;
}

// One item and no after-reading step, the shape of most flag keys.
Key Single(std::string_view section, std::string_view key, Binding item) {
  return Key{section, key, {std::move(item)}, {}};
}

}  // namespace

// The quoted Root keeps blanks that lead the path.
std::vector<Key> Keys(SETTINGSGROUP& st) {
  std::vector<Key> keys{
      {"CATALOG", "Catalog1", Catalog(st.CAT1), CatalogDefaults(st.CAT1)},
      {"CATALOG", "Catalog2", Catalog(st.CAT2), CatalogDefaults(st.CAT2)},
      {"CATALOG",
       "CatBkGrnd",
       {Bind(st.CATBG.X), Bind(st.CATBG.Y), Bind(st.CATBG.W), Bind(st.CATBG.H), Bind(st.CATBG.ACT)},
       {}},
      {"PROCESS", "NoScan", {}, {}, false, &QNOSCAN},
      {"PROCESS", "AutoRSIcon", Picture(st.ACR), {}},
      {"PROCESS", "AutoRSBack", Background(st.ABR), {}},
      {"PROCESS", "Root", {Bind(ROOTDIR, 255)}, {}, true},
      Single("PROCESS", "DelAfterConv", Bind(st.DELAC)),
      Single("PROCESS", "Replace", Bind(OPTIONS.RMC)),
      Single("PROCESS", "DoICConv", Bind(OPTIONS.DOICCONV)),
      Single("PROCESS", "AutoICResize", Bind(OPTIONS.AUTOICRESIZE)),
      Single("PROCESS", "DoBGConv", Bind(OPTIONS.DOBGCONV)),
      Single("PROCESS", "AutoBGResize", Bind(OPTIONS.AUTOBGRESIZE)),
      Single("PROCESS", "DelScript", Bind(OPTIONS.DELSCRIPT)),
      Single("PROCESS", "UpdScript", Bind(OPTIONS.UPDSCRIPT)),
      Single("PROCESS", "ProcessV", Bind(OPTIONS.PROCESSV)),
      Single("PROCESS", "MakeIndexV", Bind(OPTIONS.DOINDEXV)),
      Single("PROCESS", "RemEmptyV", Bind(OPTIONS.REMEMPTYV)),
      Single("PROCESS", "ProcessA", Bind(OPTIONS.PROCESSA)),
      Single("PROCESS", "MakeIndexA", Bind(OPTIONS.DOINDEXA)),
      Single("PROCESS", "RemEmptyA", Bind(OPTIONS.REMEMPTYA)),
      {"EXPLORER", "ExpFontSize", {Bind(st.EXPFONTSIZE)},
       [&st] {
         // Any size outside 8 to 16 falls back to 8: 20 and 7 both load as 8, while 16 is kept.
         if (st.EXPFONTSIZE < 8 || st.EXPFONTSIZE > 16) st.EXPFONTSIZE = 8;
       }},
      Single("EXPLORER", "ConfirmDel", Bind(st.CONFIRMDELETE)),
      Single("EXPLORER", "Resize", PreviewResize(st.RESIZEIMAGE)),
      Single("EXPLORER", "StripAlpha", Bind(st.STRIPALPHA)),
      Single("EXPLORER", "ExplWinPos", Bind(EWPOS, 25)),
      Single("EXPLORER", "LPPath", Bind(LPPATH, kLongestPanelPath)),
      Single("EXPLORER", "RPPath", Bind(RPPATH, kLongestPanelPath)),
      Single("MAIN", "BackGround", Bind(st.BACKGROUND)),
      Single("MAIN", "MainWinPos", Bind(MWPOS, 25)),
  };
  return keys;
}

}  // namespace orvid::ini
