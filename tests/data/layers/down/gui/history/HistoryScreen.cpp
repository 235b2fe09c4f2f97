#include "history/History.h"
#include "data/Database.h"
