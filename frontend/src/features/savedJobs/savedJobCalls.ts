// The saved jobs feature's calls to the back end, one function each, so that command names and argument keys
// are written in one place: the rows of the database, the passwords in the vault, export and import bundles.
import { invoke } from "../../shell/invoke";

export async function saveProfileRow(id: string, name: string, dataJson: string): Promise<void> {
  await invoke("db_save_profile", { id, name, dataJson });
}

export function loadProfileRows(): Promise<unknown> {
  return invoke<unknown>("db_load_profiles");
}

export async function deleteProfileRow(id: string): Promise<void> {
  await invoke("db_delete_profile", { id });
}

export async function storeCredential(profileId: string, key: string, password: string): Promise<void> {
  await invoke("store_credential", { profileId, key, password, masterPassword: null });
}

export function loadCredential(profileId: string, key: string, masterPassword: string | null): Promise<unknown> {
  return invoke<unknown>("load_credential", { profileId, key, masterPassword });
}

export async function deleteProfileCredentials(profileId: string): Promise<void> {
  await invoke("delete_profile_credentials", { profileId });
}

export async function resetVault(): Promise<void> {
  await invoke("reset_vault");
}

export function exportProfiles(profilesJson: string, password: string): Promise<string> {
  return invoke<string>("export_profiles", { profilesJson, password });
}

export function readProfileBundle(path: string): Promise<string> {
  return invoke<string>("read_profile_bundle", { path });
}

export function importProfiles(bundleJson: string, password: string): Promise<string> {
  return invoke<string>("import_profiles", { bundleJson, password });
}
