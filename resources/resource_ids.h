#pragma once

// Read by both the C++ compiler and the resource compiler, so plain #defines only.

// The icon group: the shell shows the group with the lowest id as the program's icon.
#define IDI_PRISMONTH 1
