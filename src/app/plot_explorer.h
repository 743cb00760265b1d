// The window's files reach the plot explorer of src/explore through this
// name as well.
#pragma once

#include "explore/plot_explorer.h"
