#include "lumvane/Lumvane.h"
