#include "ui_elements.h"
