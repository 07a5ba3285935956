#pragma once

namespace desktop {

// While the application object is made, turns Qt's abort for a missing display into one line on
// standard error that names the real cause, "PROGRAM: cannot open a display ..." or "PROGRAM: the Qt
// platform plugin "xcb" is not installed ...", and exit status 1. Call before making it, with
// the program's name (which must outlive the check); FinishDisplayCheck() afterwards passes on
// whatever else the platform had to say.
void StartDisplayCheck(const char* program);
void FinishDisplayCheck();

} // namespace desktop
