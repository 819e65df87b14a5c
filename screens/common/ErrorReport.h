// The address of the publisher's error-report page, shared by the settings and information screens.
#pragma once

#include <string>

// "https://" + the error-report host + "/" + the page's path and query with the app id and version filled in.
std::string errorReportAddress();
