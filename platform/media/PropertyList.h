// Reads XML property lists: <plist> around one value of <dict> (<key> then value, repeated), <array>,
// <string>, <integer>, <real>, <true/>, <false/>; <date> and <data> are kept as strings.
#pragma once

#include <string>
#include <string_view>

#include "platform/media/PlistValue.h"

namespace media {

class PropertyList {
public:
    // The root value of `xml`; a None value and one log line naming `origin` and the line of the fault when
    // the text is not a well-formed property list.
    static PlistValue parse(std::string_view xml, std::string_view origin);
    // Reads the asset `name` and parses it; None with a log line when it is missing or malformed.
    static PlistValue load(std::string_view name);
};

}  // namespace media
