#include "interfaces.h"
