// The MAPI property ids this program reads from Outlook files (PST, OST, MSG): the tagged properties
// by their 16-bit id, the named ones by their property set and number. Every reader takes them from here.

/** Tagged properties, by their 16-bit id (the upper half of a property tag). */
export const PID = {
  // The name-to-id map of a PST file.
  nameidStreamGuid: 0x0002, nameidStreamEntry: 0x0003, nameidStreamString: 0x0004,
  // Messages.
  importance: 0x0017, messageClass: 0x001a, subject: 0x0037, submitTime: 0x0039, transportHeaders: 0x007d,
  sentRepresentingName: 0x0042, sentRepresentingAddressType: 0x0064, sentRepresentingEmail: 0x0065,
  sentRepresentingSmtpAddress: 0x5d02, senderName: 0x0c1a, senderAddressType: 0x0c1e, senderEmail: 0x0c1f,
  senderSmtpAddress: 0x5d01, displayCc: 0x0e03, displayTo: 0x0e04, deliveryTime: 0x0e06, messageFlags: 0x0e07,
  messageSize: 0x0e08, body: 0x1000, rtfCompressed: 0x1009, html: 0x1013, messageId: 0x1035, references: 0x1039,
  inReplyTo: 0x1042, creationTime: 0x3007, lastModificationTime: 0x3008, internetCodepage: 0x3fde,
  messageCodepage: 0x3ffd,
  // Recipients (and any object with a name and an address).
  recipientType: 0x0c15, displayName: 0x3001, addressType: 0x3002, emailAddress: 0x3003, smtpAddress: 0x39fe,
  recipientFlags: 0x5ffd, recipientTrackStatus: 0x5fff,
  // Folders.
  contentCount: 0x3602, containerClass: 0x3613,
  // Attachments.
  attachData: 0x3701, attachFilename: 0x3704, attachMethod: 0x3705, attachLongFilename: 0x3707,
  attachMimeTag: 0x370e, attachContentId: 0x3712, attachmentContactPhoto: 0x7fff,
  // Contacts: names and work.
  generation: 0x3a05, givenName: 0x3a06, surname: 0x3a11, middleName: 0x3a44, displayNamePrefix: 0x3a45,
  nickname: 0x3a4f, companyName: 0x3a16, title: 0x3a17, departmentName: 0x3a18, birthday: 0x3a42,
  weddingAnniversary: 0x3a41, personalHomePage: 0x3a50, businessHomePage: 0x3a51,
  // Contacts: telephone numbers.
  callbackTelephoneNumber: 0x3a02, businessTelephoneNumber: 0x3a08, homeTelephoneNumber: 0x3a09,
  primaryTelephoneNumber: 0x3a1a, business2TelephoneNumber: 0x3a1b, mobileTelephoneNumber: 0x3a1c,
  radioTelephoneNumber: 0x3a1d, carTelephoneNumber: 0x3a1e, otherTelephoneNumber: 0x3a1f, pagerTelephoneNumber: 0x3a21,
  businessFaxNumber: 0x3a24, homeFaxNumber: 0x3a25, home2TelephoneNumber: 0x3a2f, companyMainTelephoneNumber: 0x3a57,
  // Contacts: the work, home and other postal addresses.
  country: 0x3a26, locality: 0x3a27, stateOrProvince: 0x3a28, streetAddress: 0x3a29, postalCode: 0x3a2a,
  postOfficeBox: 0x3a2b, homeAddressCity: 0x3a59, homeAddressCountry: 0x3a5a, homeAddressPostalCode: 0x3a5b,
  homeAddressStateOrProvince: 0x3a5c, homeAddressStreet: 0x3a5d, homeAddressPostOfficeBox: 0x3a5e,
  otherAddressCity: 0x3a5f, otherAddressCountry: 0x3a60, otherAddressPostalCode: 0x3a61,
  otherAddressStateOrProvince: 0x3a62, otherAddressStreet: 0x3a63, otherAddressPostOfficeBox: 0x3a64,
} as const;

/** The property sets of named properties, as GUIDs in lower case. */
export const PSETID = {
  mapi: "00020328-0000-0000-c000-000000000046",
  publicStrings: "00020329-0000-0000-c000-000000000046",
  common: "00062008-0000-0000-c000-000000000046",
  address: "00062004-0000-0000-c000-000000000046",
  appointment: "00062002-0000-0000-c000-000000000046",
  meeting: "6ed8da90-450b-101b-98da-00aa003f1305",
  task: "00062003-0000-0000-c000-000000000046",
  note: "0006200e-0000-0000-c000-000000000046",
} as const;

/** Named properties by their number within their set (the set in each comment). */
export const LID = {
  // address
  fileUnder: 0x8005, html: 0x802b, workAddressStreet: 0x8045, workAddressCity: 0x8046, workAddressState: 0x8047,
  workAddressPostalCode: 0x8048, workAddressCountry: 0x8049, workAddressPostOfficeBox: 0x804a,
  /** E-mail 1's address type; those of e-mail 2 and 3 follow `emailSlotStep` and twice it later. */
  email1AddrType: 0x8082,
  email1EmailAddress: 0x8083,
  emailSlotStep: 0x10,
  // appointment
  busyStatus: 0x8205, location: 0x8208, appointmentStartWhole: 0x820d, appointmentEndWhole: 0x820e,
  appointmentSubType: 0x8215, appointmentRecur: 0x8216, appointmentStateFlags: 0x8217, recurring: 0x8223,
  timeZoneStruct: 0x8233,
  // common
  reminderDelta: 0x8501, reminderSet: 0x8503,
  // meeting
  globalObjectId: 0x0003, cleanGlobalObjectId: 0x0023,
  // task
  taskStatus: 0x8101, percentComplete: 0x8102, taskStartDate: 0x8104, taskDueDate: 0x8105, taskComplete: 0x811c,
  // note
  noteColor: 0x8b00,
} as const;

/** Named properties by their name within their set: the categories, in the public strings. */
export const NAMED = { keywords: "Keywords" } as const;
