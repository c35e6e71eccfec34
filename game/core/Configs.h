/*
 * Gathers the enumerations, layout numbers and preference keys that the game shares, in a struct
 * that serves purely as a scope. Clothing is numbered three ways here: by slot in ITEM_TYPE, by
 * step in PROGRESS_TYPE and by entry in TOOL_PROGRESS. The same name often carries different
 * integers in them, so a cast from one to another can pick the wrong garment; convert by name.
 * UserData reads and writes its values under the keys at the end, and GameScenes registers the
 * scenes under SCENE_INDEX.
 */
#pragma once
#include <string>

// The game's shared vocabulary. Enumerations are stored in the preference store and the data
// files as their integers, so the values are part of the stored formats and must not change.
struct Configs {
  // Deleted so that no object can be made; the members are static and are reached through
  // Configs::.
  Configs() = delete;

  // GameScenes registers its builders under these integers and GameManager loads by them, so a new
  // scene needs an entry here and a registration there.
  enum class SCENE_INDEX : int { LOAD = 0, MAIN = 1 };

  enum class SETTING_BUTTON : int { MUSIC = 0, SOUND = 1, VIBRATE = 2 };

  enum class SOUND_INDEX : int {
    BUTTON = 0,
    BLINK = 1,
    SCREEN_SHOOT = 2,
    WIN = 3,
    NEXT_BUTTON = 4,
    PREV_BUTTON = 5,
    END_STEP = 6,
    NUMBER_RUN = 7,
    EMOJI = 8,
    TRANSITION_IN = 9,
    TRANSITION_OUT = 10,
    CURTAIN_CLOSE = 11,
    CURTAIN_OPEN = 12,
  };

  enum class SLIDE_DIRECTION : int { LEFT_TO_RIGHT = 0, RIGHT_TO_LEFT = 1, DOWN_TO_UP = 2, UP_TO_DOWN = 3 };

  // Also the slot number in a skin code.
  enum class ITEM_TYPE : int {
    SKIN = 0,
    HAIR = 1,
    EYES = 2,
    // Dresses and tops have separate slots here, while PROGRESS_TYPE and TOOL_PROGRESS give the
    // two a single DRESS_TOP entry.
    DRESS = 3,
    TOP = 4,
    COAT = 5,
    BOTTOM = 6,
    SOCKS = 7,
    SHOES = 8,
    HEAD_ACCESSORY = 9,
    ACCESSORY = 10,
    HAND = 11,
    MOUTH = 12,
    EARRING = 13,
  };

  // UserData::CurrentProgress clamps the stored step to EYES..BATTLE and then casts it, so the
  // values must stay contiguous. A step added after BATTLE would be read back as BATTLE until that
  // range is widened. The last three steps have no counterpart in ITEM_TYPE.
  enum class PROGRESS_TYPE : int {
    EYES = 0,
    MOUTH = 1,
    HAIR = 2,
    DRESS_TOP = 3,  // one list holds dresses and tops
    BOTTOM = 4,     // skipped while a dress is worn
    COAT = 5,       // skipped while a dress is worn
    SOCKS = 6,
    SHOES = 7,
    HAND = 8,
    HEAD_ACCESSORY = 9,
    ACCESSORY = 10,
    EARRING = 11,
    BACK_GROUND = 12,
    CAMERA = 13,
    BATTLE = 14,
  };

  // Follows the order of PROGRESS_TYPE from EYES to EARRING, shifted up by one because SKIN comes
  // first: HAIR is 2 there and 3 here. The steps from BACK_GROUND on have no entry.
  enum class TOOL_PROGRESS : int {
    SKIN = 0,
    EYES = 1,
    MOUTH = 2,
    HAIR = 3,
    DRESS_TOP = 4,
    BOTTOM = 5,
    COAT = 6,
    SOCKS = 7,
    SHOES = 8,
    HAND = 9,
    HEAD_ACCESSORY = 10,
    ACCESSORY = 11,
    EARRING = 12,
  };

  enum class NEXT_PREV_STEP_BTN : int { PREV = 0, NEXT = 1 };

  enum class PRINCE_ANIM : int { IDLE = 0, THINKING = 1, CHOOSE = 2, REJECT = 3 };

  enum class TOOL_ITEM_TYPE : int { NORMAL = 0, REWARD = 1, DAILY_REWARD = 2, DEFAULT = 3 };

  enum class POSE_INDEX : int { POSE_DEFAULT = 0, POSE_1 = 1, POSE_2 = 2 };

  enum class DIRTY_SKIN_STATE : int { NONE = 0, WHITE = 1, BLACK = 2, UGLY_FACE = 3 };

  enum class DOLL_ANIM_STATE : int {
    IDLE = 0,
    ANIM_1 = 1,
    ANIM_2 = 2,
    HOLD_HAND = 3,
    SAD = 4,
    POSE_1 = 5,
    POSE_2 = 6,
    POSE_3 = 7,
  };

  static constexpr float TIME_SHOW_ITEMS = 0.4f;
  static constexpr float DOLL_SELECTION_CHILD_SCALE = 0.47f;
  static constexpr float DOLL_SELECTION_SMALL_SCALE = 0.8f;
  static constexpr float DEFAULT_POS_Y_DOLL = 76.0f;
  static constexpr float TIME_DOLL_MOVE = 0.5f;
  static constexpr float CAPTURE_POS = -55.0f;
  static constexpr float ITEM_WIDTH = 350.0f;
  static constexpr float INTERPOLATE = 1.0f;

  // Preference keys: stored on players' devices, so exact and case-sensitive.
  static inline const std::string IS_MUSIC = "isMusic";
  static inline const std::string IS_SOUND = "isSound";
  static inline const std::string IS_VIBRATE = "isVibrate";
  static inline const std::string PHOTO_COUNT = "photoCount";
  static inline const std::string CURRENT_DOLL_INDEX = "currentDollIndex";
  static inline const std::string DOLL_COMPLETED_COUNT = "dollCompletedCount";
  static inline const std::string DOLL_START_COUNT = "dollStartCount";
  static inline const std::string IS_SHOWED_RATE = "isShowedRate";
  static inline const std::string CURRENT_DOLL_SKIN_DATA = "currentDollSkinData";
  static inline const std::string FINISH_STEP_DOLL_00 = "finishStepDoll00";
  static inline const std::string CURRENT_PROGRESS = "currentProgress";
  static inline const std::string IS_PLAY_FIRST_LEVEL = "isPlayFirstLevel";
  static inline const std::string DAILY_REWARD_COUNT = "dailyRewardCount";
  static inline const std::string DAILY_REWARD_TIME = "dailyRewardTime";
  static inline const std::string IS_SKIP_HOME = "isSkipHome";
  static inline const std::string VERSION_CODE = "versionCode_Kestle8";
  static inline const std::string IsClearData = "isClearData";
  static inline const std::string AOA_COUNT = "aoaCount";
  static inline const std::string IS_START_SHOW_INTER_ADS = "isStartShowInterAds";
  static inline const std::string IS_FIRST_IN_HOME = "isFirstInHome";
  static inline const std::string IS_WEAR_DIRTY_DRESS = "isWearDirtyDress";
  static inline const std::string IS_REDUCE_MOTION = "isReduceMotion";
  static inline const std::string IS_LARGER_TEXT = "isLargerText";
  static inline const std::string IS_HIGH_CONTRAST = "isHighContrast";
  static inline const std::string IS_CAPTIONS = "isCaptions";
};
