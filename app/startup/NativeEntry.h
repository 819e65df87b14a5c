// The native initialisation entry: what the host calls when it loads the app, before anything else.
#pragma once

// Logs under "main", creates the application object and keeps it for the life of the process (a second
// call replaces it). Registered with the engine as the app's entry, so every host starts the app through it.
void lumoraNativeInit();
