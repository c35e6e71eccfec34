#pragma once
#include "game/core/SingletonBase.h"

struct GameSingletonLayer;

// Base of the game's managers: reached through T::Instance(), found in the scene or made on
// first use, none once an object of the type has been destroyed.
template <typename T>
class Singleton : public singleton_detail::SingletonBase<T, GameSingletonLayer> {};
