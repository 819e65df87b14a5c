// Builds the error-report address from the configuration values.
#include "app/ErrorReport.h"

#include <cstdio>

#include "app/Config.h"

std::string errorReportAddress() {
    char query[256];
    std::snprintf(query, sizeof query, config::kErrorReportPath, config::kErrorReportAppId,
                  config::kErrorReportVersion);
    return std::string("https://") + config::kErrorReportHost + "/" + query;
}
