#pragma once

// Pose unlocks of one doll: 1 is unlocked, anything else locked.
struct PoseData {
  int Pose1Data = 0;
  int Pose2Data = 0;

  bool operator==(const PoseData&) const = default;
};
