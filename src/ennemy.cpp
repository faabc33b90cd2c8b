#include "ennemy.h"
