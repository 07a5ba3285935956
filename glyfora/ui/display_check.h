#pragma once

namespace glyfora {

// While the application object is made, turns Qt's abort for a missing display into one line on
// standard error that names the real cause, "glyfora: cannot open a display ..." or
// "glyfora: the Qt platform plugin "xcb" is not installed ...", and exit status 1. Call before making it;
// FinishDisplayCheck() afterwards passes on whatever else the platform had to say.
void StartDisplayCheck();
void FinishDisplayCheck();

} // namespace glyfora
