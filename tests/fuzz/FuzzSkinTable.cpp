// The "skin" table, packaged or answered by the spreadsheet service.

#include "FuzzTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::FuzzTable(2, FuzzSupport::Text(data, size),
        [](std::string_view text) { (void)Corvane::Definitions::DefinitionsFactory::ReadSkinTable(text); });
    return 0;
}
