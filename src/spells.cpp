#include "spells.h"
