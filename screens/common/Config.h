// The app's configuration values in one place: the publisher's addresses and the store application ids.
// Everything else the app needs is fixed in the code of the screen that uses it.
#pragma once

namespace config {

// The publisher's web site, opened from the settings screen.
inline constexpr const char* kPublisherSite = "https://lumora.example/";
// The host that serves the error-report page (always reached over HTTPS).
inline constexpr const char* kErrorReportHost = "lumora.example";
// Path and query of the error-report page; the two fields are the app id and its version.
inline constexpr const char* kErrorReportPath = "errorReport.html?app=%s&ver=%s";
// The app id the error-report page is told, and the version (left empty).
inline constexpr const char* kErrorReportAppId = "com.brevant.android.Lumora";
inline constexpr const char* kErrorReportVersion = "";
// The publisher's page on the social network, opened from the settings screen.
inline constexpr const char* kPublisherSocialPage = "https://social.lumora.example/lumora-science";

// Store pages: the prefix of a store page address and the three application ids it is followed by.
inline constexpr const char* kStorePagePrefix = "market://details?id=";
inline constexpr const char* kStoreIdThisApp = "com.brevant.android.Lumora";
inline constexpr const char* kStoreIdTessaly = "com.brevant.android.Tessaly";
inline constexpr const char* kStoreIdOrvine = "com.brevant.android.Orvine";

}  // namespace config
