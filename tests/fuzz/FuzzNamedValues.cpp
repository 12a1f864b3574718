// The named-value text the serialisation surrogates write ("m00=1\n...").

#include "FuzzSupport.h"

#include "player/NamedValueFormatter.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = FuzzSupport::Quiet();
    (void)quiet;
    Utils::SerializationInfo info;
    try {
        info = Utils::SerializationInfo::FromText(FuzzSupport::Text(data, size));
    } catch (const std::invalid_argument&) {
        return 0;
    }
    Utils::SerializationInfo again;
    try {
        again = Utils::SerializationInfo::FromText(info.ToText());
    } catch (const std::invalid_argument&) {
        FuzzSupport::Broken("the text written cannot be read back");
    }
    // The counts are compared first because the loop below indexes both lists with the same i. It
    // also makes the order of the values part of what must survive.
    if (again.Values().size() != info.Values().size()) {
        FuzzSupport::Broken("the text written reads back with another number of values");
    }
    for (std::size_t i = 0; i < info.Values().size(); ++i) {
        const auto& [name, value] = info.Values()[i];
        const auto& [nameAgain, valueAgain] = again.Values()[i];
        // NaN is unequal to itself, so a NaN that reads back as NaN needs a test of its own. Other
        // values are compared exactly, which means the text must carry enough digits to restore
        // them.
        const bool same = std::isnan(value) ? std::isnan(valueAgain) : valueAgain == value;
        if (name != nameAgain || !same) {
            FuzzSupport::Broken("a value written reads back as another");
        }
        (void)info.GetSingle(name);
    }
    return 0;
}
