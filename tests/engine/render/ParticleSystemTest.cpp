// Particle systems on game time: when a played system finishes, and effect objects made of
// particle systems alone destroying themselves once the last of them has finished.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  // Runs frames of 0.1 s for the given seconds.
  static void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) Engine::Frame(0.1f);
  }

  static ParticleSystem* Particles(GameObject* g, float delay, float duration, float lifetime, bool loop = false) {
    auto* p = g->AddComponent<ParticleSystem>();
    p->startDelay = delay;
    p->duration = duration;
    p->startLifetime = lifetime;
    p->loop = loop;
    p->particleCount = 4;
    return p;
  }
};

TEST_F(ParticleSystemTest, AParticleOnlyEffectGoesWhenItsLastParticleDies) {
  // 0.5 s delay, 1 s of emission, 2 s lifetime: the last particle dies 3.5 s after the play.
  GameObject* fx = GameObject::Create("Hit");
  ParticleSystem* p = Particles(fx, 0.5f, 1, 2);
  const Handle<GameObject> effect(fx);
  Run(1);
  EXPECT_FALSE(p->IsAlive());  // never played: nothing to finish
  p->Play();
  Run(1.4f);
  EXPECT_TRUE(p->IsPlaying());
  Run(0.2f);
  EXPECT_FALSE(p->IsPlaying());  // emission over, particles still out
  EXPECT_TRUE(p->IsAlive());
  Run(1.8f);
  ASSERT_NE(effect.Get(), nullptr);
  EXPECT_EQ(p->particleCount, 4);
  Run(0.2f);
  EXPECT_EQ(effect.Get(), nullptr);
}

TEST_F(ParticleSystemTest, ALoopingEffectGoesOnlyAfterItIsStopped) {
  GameObject* fx = GameObject::Create("Trail");
  ParticleSystem* p = Particles(fx, 0, 1, 1, true);
  const Handle<GameObject> effect(fx);
  p->Play();
  Run(10);
  ASSERT_NE(effect.Get(), nullptr);
  EXPECT_TRUE(p->IsPlaying());
  p->Stop();
  Run(0.8f);
  ASSERT_NE(effect.Get(), nullptr);  // what was emitted lives out its second
  Run(0.4f);
  EXPECT_EQ(effect.Get(), nullptr);

  // Stopped while still waiting for its delay, it never emitted and goes at once.
  GameObject* late = GameObject::Create("Late");
  ParticleSystem* q = Particles(late, 2, 1, 5);
  const Handle<GameObject> lateEffect(late);
  q->Play();
  Run(1);
  q->Stop();
  Engine::Frame(0.1f);
  EXPECT_EQ(lateEffect.Get(), nullptr);
}

TEST_F(ParticleSystemTest, AnEffectGoesWhenAllItsSystemsHaveFinishedAndOnlyWhenItHoldsNothingElse) {
  // A root system of 1 s and a child's of 3 s; a hidden child that never played holds nothing back.
  GameObject* fx = GameObject::Create("Blast");
  GameObject* smoke = GameObject::Create("Smoke", fx);
  GameObject* hidden = GameObject::Create("Hidden", fx);
  Particles(fx, 0, 0.5f, 0.5f)->Play();
  Particles(smoke, 0, 1, 2)->Play();
  Particles(hidden, 0, 1, 1);
  hidden->SetActive(false);
  const Handle<GameObject> blast(fx);
  Run(2.9f);
  ASSERT_NE(blast.Get(), nullptr);
  Run(0.2f);
  EXPECT_EQ(blast.Get(), nullptr);

  // Particles on an object that holds anything else finish, and the object stays.
  struct Case {
    const char* name;
    bool onChild;  // the other content sits on a child rather than on the effect itself
  };
  for (const Case& c : {Case{"own renderer", false}, Case{"child's renderer", true}}) {
    GameObject* holder = GameObject::Create("Holder");
    ParticleSystem* p = Particles(holder, 0, 1, 1);
    (c.onChild ? GameObject::Create("Mesh", holder) : holder)->AddComponent<Renderer>();
    const Handle<GameObject> kept(holder);
    p->Play();
    Run(3);
    EXPECT_NE(kept.Get(), nullptr) << c.name;
    EXPECT_FALSE(p->IsAlive()) << c.name;
    EXPECT_EQ(p->particleCount, 0) << c.name;
  }

  // Particles under a parent with other content leave the parent alone.
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<Renderer>();
  GameObject* sparks = GameObject::Create("Sparks", car);
  Particles(sparks, 0, 1, 1)->Play();
  const Handle<GameObject> carHandle(car), sparksHandle(sparks);
  Run(3);
  EXPECT_NE(carHandle.Get(), nullptr);
  EXPECT_NE(sparksHandle.Get(), nullptr);
}

}  // namespace
