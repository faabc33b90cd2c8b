#include "combat.h"
