// The native initialisation entry: what the host calls when it loads the app, before anything else.
#pragma once

// Logs under "main", creates the application object and keeps it for the life of the process (a second
// call replaces it). The program that runs the app hands it to the engine (engine::setAppEntry), where every
// host finds it.
void lumoraNativeInit();
