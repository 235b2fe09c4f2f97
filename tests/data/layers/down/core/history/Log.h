#pragma once

#include <common/Error.h>
