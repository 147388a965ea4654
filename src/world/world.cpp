// The world's shared state and its reset.
#include "world/world.h"

#include "world/behaviour.h"

namespace {

// Everything resetWorld() puts back, with its start value.
struct WorldState {
  std::shared_ptr<WorldList> worldList;
  TDOPtr currentFlower;
  TDOPtr playerCloud;
  int32_t foliageCount = 0;
  int32_t seedBudget = 0;
  int32_t seedDropTimer = 0;
  float camX = 0.0f, camY = 96.0f, camZ = 0.0f;
  float camXv = 0.0f, camYv = 0.0f, camZv = 0.0f;
  WorldServices worldServices;
};
WorldState state;

}  // namespace

// Each name is bound once to a field of `state`, so when resetWorld() assigns the whole record,
// every name sees the new values without being rebound.
std::shared_ptr<WorldList>& worldList = state.worldList;
TDOPtr& currentFlower = state.currentFlower;
TDOPtr& playerCloud = state.playerCloud;
int32_t& foliageCount = state.foliageCount;
int32_t& seedBudget = state.seedBudget;
int32_t& seedDropTimer = state.seedDropTimer;
float &camX = state.camX, &camY = state.camY, &camZ = state.camZ;
float &camXv = state.camXv, &camYv = state.camYv, &camZv = state.camZv;
WorldServices& worldServices = state.worldServices;

std::shared_ptr<platform::Image> beeImage, bee2Image, seedImage, cloudImage;
std::shared_ptr<platform::Image> flower01Image, flower02Image, flower03Image, flower04Image;
std::shared_ptr<platform::Image> tree2Image, grassImage, bushImage;

void resetWorld() {
  // The fresh record drops the list, flower and cloud holds, so objects held only by them end
  // here. It also clears the services and puts camY back to 96. The pictures lie outside the
  // record and are kept.
  state = WorldState{};
  resetCloudClock();
}
