#include "crediting/Register.h"
