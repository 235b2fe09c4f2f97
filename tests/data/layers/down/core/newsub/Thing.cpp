#include "data/Database.h"
