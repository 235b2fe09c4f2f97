#include "data/Database.h"
#include "history/History.h"
