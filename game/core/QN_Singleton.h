#pragma once
#include "game/core/SingletonBase.h"

namespace QuorinSDK {

struct SdkSingletonLayer;

// The ads and analytics layer's singleton base; the same lookup as the game's Singleton<T>.
template <typename T>
class QN_Singleton : public singleton_detail::SingletonBase<T, SdkSingletonLayer> {};

}  // namespace QuorinSDK
