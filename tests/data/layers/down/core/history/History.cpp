#include "crediting/Register.h"
#include "data/Database.h"
#include <vector>
