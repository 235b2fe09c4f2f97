#pragma once

#include "data/Database.h"
