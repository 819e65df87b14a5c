// The web host's side of carrying records: an export becomes a download (or the phone's share sheet), and
// "pick a file" opens the browser's file picker; picked and dropped files reach the app through
// lumora_receive_file. The page's half is records-backup.js.
#pragma once

namespace web {

// Installs the page's exporter and picker into the app's file exchange.
void installFileExchange();

}  // namespace web
