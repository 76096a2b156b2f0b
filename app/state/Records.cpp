// What the records' views compute from their fields.
#include "app/Records.h"

#include "hostlib/Procedures.h"

std::string QDIRFIELDS::Folder(const zq::rt::RecordRef& r) const { return CHECKPATH(DIRNAME(r)); }
