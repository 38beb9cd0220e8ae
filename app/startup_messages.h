#pragma once

// Until the application object exists, Qt reports a missing display as a
// page of plugin advice followed by an abort and a core dump. This turns it
// into one line a teacher can act on, and a plain exit with status 1.
void installStartupMessageHandler();

// Puts Qt's own message handling back once the display is open.
void removeStartupMessageHandler();
