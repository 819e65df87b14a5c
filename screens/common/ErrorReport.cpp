// Builds the error-report address from the configuration values.
#include "screens/common/ErrorReport.h"

#include <cstdio>

#include "screens/common/Config.h"

std::string errorReportAddress() {
    char query[256];
    std::snprintf(query, sizeof query, config::kErrorReportPath, config::kErrorReportAppId,
                  config::kErrorReportVersion);
    return std::string("https://") + config::kErrorReportHost + "/" + query;
}
