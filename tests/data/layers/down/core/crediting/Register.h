#pragma once

#include "data/Database.h"
#include <history/Log.h>
