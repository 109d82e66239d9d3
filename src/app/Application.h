#pragma once

// The program's name, version, icon and interface language (the one the user chose last), set
// once the application object exists and before the first window. The platform shows every
// caption exactly as the window gives it: no application display name is set, since Qt would
// append it to each title.
void SetUpApplication();
