// Record layouts of the runtime's own tests, shaped like the queues and thread parameters a
// program declares (texts, numbers, groups, references). They stand alone: a program's own
// layouts are built from its record views and checked there.
#pragma once
#include "zqruntime/record.h"

namespace layouts {
using namespace zq::rt;

// 18 fields: three 256-byte and four 64-byte CStrings (1024), two LONGs (8) and nine BYTEs (9)
// make 1041.
inline const RecordLayout QDIR{CSTRING("NAME", 256), LONG("ICON"),      LONG("LEVEL"),
                               BYTE("SCRIPT"),       BYTE("ISFOLDER"),  CSTRING("DIRNAME", 256),
                               CSTRING("CN", 64),    BYTE("CNACT"),     CSTRING("CF", 64),
                               BYTE("CFACT"),        CSTRING("BN", 64), BYTE("BNACT"),
                               CSTRING("BF", 64),    BYTE("BFACT"),     BYTE("DFCUR"),
                               BYTE("DFNEXT"),       BYTE("MTYPE"),     CSTRING("MNAME", 256)};
// 3×256 + 32 + 5 + 12 + 8 (REAL) + 25 + 1 makes 851.
inline const RecordLayout MFQ{
    CSTRING("DIR", 256), CSTRING("DNAME", 256), CSTRING("MNAME", 256), CSTRING("EXTENSION", 32),
    CSTRING("SCAT", 5),  CSTRING("STYPE", 12),  REAL("RSIZE"),         STRING("HRSIZE", 25),
    BYTE("MTYPE")};
// 1 + 10 + 2×2 + 8 + 10 + 6×2 + 10 + 5 makes 60.
inline const RecordLayout QSCRIPT{BYTE("NR"),          STRING("ALIGN", 10), SHORT("IDX"),
                                  SHORT("IDY"),        REAL("SCALE"),       STRING("AUTOICON", 10),
                                  SHORT("DIR"),        SHORT("COLS"),       SHORT("ROWS"),
                                  SHORT("TOP"),        SHORT("BOT"),        SHORT("TEXTBOT"),
                                  STRING("FSIZE", 10), STRING("IVIEW", 5)};
inline const RecordLayout VEXTENSIONS{STRING("EXT", 10), STRING("COVER", 64), BYTE("NOMEDIAURL")};
inline const RecordLayout AEXTENSIONS{STRING("EXT", 32), STRING("COVER", 64), BYTE("NOMEDIAURL")};
inline const RecordLayout QNOSCAN{CSTRING("FNAME", 64)};
// 256 + 5×4 + 64 + 15 + 3×1 makes 358.
inline const RecordLayout QPANEL{
    CSTRING("FN", 256), LONG("C1"),       LONG("C2"), LONG("C3"),  LONG("C4"), LONG("ICON"),
    CSTRING("EXT", 64), STRING("FS", 15), BYTE("FT"), BYTE("DIR"), BYTE("SEL")};
// 256 + 256 + 1 + 32 + 1 + 32 + 1 + 1 makes 580.
inline const RecordLayout QD{
    STRING("NAME", 256), CSTRING("DIRNAME", 256), BYTE("ISFOLDER"), CSTRING("CN", 32),
    BYTE("CNACT"),       CSTRING("CF", 32),       BYTE("CFACT"),    BYTE("MTYPE")};
// A 3-byte String and a LONG make 7 bytes.
inline const RecordLayout QDRIVE{STRING("DRV", 3), LONG("DICON")};
inline const RecordLayout LPLIST{CSTRING("PATH", 256)};
inline const RecordLayout QWR{LONG("FNR"), LONG("XL"),  LONG("YT"),  LONG("WI"),
                              LONG("HE"),  SHORT("RP"), SHORT("RS"), LONG("RR")};
// 256 + 4 = 260 bytes. The tests pass these as a thread parameter string and copy them back into a
// record.
inline const RecordLayout T1GROUP{CSTRING("ROOT", 256), LONG("THREADNR")};
// Its size is the pointer width plus 4, so it differs between 32- and 64-bit builds.
inline const RecordLayout T2GROUP{REFERENCE("QDIR"), LONG("THREADNR")};

}  // namespace layouts
