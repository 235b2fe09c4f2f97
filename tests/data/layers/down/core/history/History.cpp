#include "Log.h"
#include "data/Database.h"
#include <vector>
