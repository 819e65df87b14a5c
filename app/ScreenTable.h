// The screens this build has, entered in the navigation table by start-up.
#pragma once

#include "screens/common/Navigation.h"

// Sets the scene maker of every destination the build has in `table`, and clears the others.
void fillScreenTable(Navigation& table);
