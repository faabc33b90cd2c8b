#include "combat_interface.h"
