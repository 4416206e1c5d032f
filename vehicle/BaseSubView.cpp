/*
 * Plays table sounds by id or name through one audio source per view, created on first need and
 * switched off to silence it.
 */
#include "vehicle/BaseSubView.h"

#include "engine/core/GameObject.h"
#include "framework/core/GameManager.h"
#include "tables/meta/MetaTables.h"

void BaseSubView::PlaySound(int soundId) {
  const Sound* row = nullptr;
  std::shared_ptr<engine::AudioClip> clip = GameManager::CachedClip(audioClipDic, soundId, row);
  if (!row) return;
  if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
  if (!clip) return;
  engine::AudioSource* source = audioSource.Get();
  // StopSound leaves the source disabled, so it has to be enabled again before a clip is played.
  source->SetEnabled(true);
  source->loop = row->isLoop == 1;
  source->PlayOneShot(clip, row->volueme);
}

void BaseSubView::PlaySound(const std::string& name) {
  if (auto id = SoundRowTypeFromName(name)) PlaySound(static_cast<int>(*id));
}

void BaseSubView::StopSound() {
  if (audioSource) audioSource->SetEnabled(false);
}
